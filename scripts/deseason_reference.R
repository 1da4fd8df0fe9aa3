# Writes R's figures of the deseasonalisation for its tests:
#   Rscript scripts/deseason_reference.R <source dir> <output dir>
# One file per series: its period, model and values, then "name value" lines
# at 15 digits (the seasonal figure, the deseasonalised values, the trend's
# fit and tests, and two forecasts with both intervals).
args <- commandArgs(trailingOnly = TRUE)
src <- if (length(args) >= 1) args[1] else "."
out <- if (length(args) >= 2) args[2] else file.path(src, "zelmcurvano/deseason/testdata")
set.seed(40)
weekly <- round(100 + 0.3 * (1:156) + 12 * sin(2 * pi * (1:156) / 52) + rnorm(156, sd = 2), 2)
sets <- list(
  co2 = list(x = as.numeric(co2), p = 12, model = "+"),
  nottem = list(x = as.numeric(nottem), p = 12, model = "+"),
  ukgas = list(x = as.numeric(UKgas), p = 4, model = "+"),
  weekly = list(x = weekly, p = 52, model = "+"),
  airpassengers = list(x = as.numeric(AirPassengers), p = 12, model = "*")
)
f15 <- function(v) formatC(v, digits = 15, format = "g")
for (name in names(sets)) {
  s <- sets[[name]]
  x <- s$x
  n <- length(x)
  logged <- s$model == "*"
  d <- decompose(ts(if (logged) log(x) else x, frequency = s$p))
  adjlog <- (if (logged) log(x) else x) - d$seasonal
  adj <- if (logged) exp(adjlog) else adjlog
  per <- seq_len(n)
  fit <- lm(adjlog ~ per)
  sm <- summary(fit)
  df <- fit$df.residual
  ci <- confint(fit, level = 0.95)
  x0 <- data.frame(per = c(mean(per), n + 1, 5))
  pp <- predict(fit, x0, interval = "prediction", level = 0.95)
  pc <- predict(fit, x0, interval = "confidence", level = 0.95)
  lines <- c(paste("values", n, s$p, s$model), f15(x))
  v <- c(figure = d$figure, adjusted = as.numeric(adj))
  names(v) <- c(paste0("figure", seq_len(s$p)), paste0("adjusted", seq_len(n)))
  w <- c(a = unname(coef(fit)[2]), b = unname(coef(fit)[1]), r = cor(per, adjlog),
         s = sm$sigma, t_a = sm$coefficients[2, 3], f = unname(sm$fstatistic[1]),
         a_lo = ci[2, 1], a_hi = ci[2, 2], b_lo = ci[1, 1], b_hi = ci[1, 2],
         v_lo = sm$sigma^2 * df / qchisq(0.975, df), v_hi = sm$sigma^2 * df / qchisq(0.025, df),
         qt = qt(0.975, df), chilo = qchisq(0.025, df), chihi = qchisq(0.975, df), qf = qf(0.95, 1, df))
  for (i in 1:3) {
    e <- c(pp[i, 1], pp[i, 2], pp[i, 3], pc[i, 2], pc[i, 3])
    names(e) <- paste0(c("fit", "plo", "phi", "clo", "chi"), i)
    w <- c(w, e, setNames(x0$per[i], paste0("per", i)))
  }
  lines <- c(lines, paste(names(v), f15(v)), paste(names(w), f15(w)))
  writeLines(lines, file.path(out, paste0("r_", name, ".txt")))
}
