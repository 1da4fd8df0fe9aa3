# Writes R's figures of the least-squares line for the regression tests:
#   Rscript scripts/regression_reference.R <source dir> <output dir>
# One file per set: its points, then "name value" lines at 15 digits.
args <- commandArgs(trailingOnly = TRUE)
src <- if (length(args) >= 1) args[1] else "."
out <- if (length(args) >= 2) args[2] else file.path(src, "zelmcurvano/regression/testdata")
norris <- read.table(file.path(src, "zelmcurvano/regression/testdata/norris.dat"), col.names = c("y", "x"))
sets <- list(
  norris = data.frame(x = norris$x, y = norris$y),
  cars = data.frame(x = cars$speed, y = cars$dist),
  anscombe1 = data.frame(x = anscombe$x1, y = anscombe$y1)
)
# NIST's StRD sets: the data follow the "Data:" line that names the columns.
strd <- function(file) {
  path <- file.path(src, "zelmcurvano/regression/testdata", file)
  lines <- readLines(path)
  at <- grep("^Data:", lines)
  read.table(text = lines[(at + 1):length(lines)], col.names = strsplit(trimws(sub("^Data:", "", lines[at])), " +")[[1]])
}
for (name in c("Pontius", "Filip", "Wampler3", "Wampler4", "Wampler5")) {
  d <- strd(paste0(name, ".dat"))
  sets[[tolower(name)]] <- data.frame(x = d$x, y = d$y)
}
# Wampler1 and 2 are generated: y a polynomial of x = 0..20, no error.
w <- 0:20
sets$wampler1 <- data.frame(x = w, y = 1 + w + w^2 + w^3 + w^4 + w^5)
sets$wampler2 <- data.frame(x = w, y = 1 + 0.1 * w + 0.01 * w^2 + 0.001 * w^3 + 1e-4 * w^4 + 1e-5 * w^5)
# Longley: employment against each column in turn.
longley <- strd("Longley.dat")
for (k in 1:6) sets[[paste0("longley_x", k)]] <- data.frame(x = longley[[paste0("x", k)]], y = longley$y)
f15 <- function(v) formatC(v, digits = 15, format = "g")
for (name in names(sets)) {
  d <- sets[[name]]
  fit <- lm(y ~ x, data = d)
  sm <- summary(fit)
  df <- fit$df.residual
  ci <- confint(fit, level = 0.95)
  x0 <- data.frame(x = c(mean(d$x), max(d$x) + 1))
  pp <- predict(fit, x0, interval = "prediction", level = 0.95)
  pc <- predict(fit, x0, interval = "confidence", level = 0.95)
  lines <- c(paste("points", nrow(d)), paste(f15(d$x), f15(d$y)))
  v <- c(a = unname(coef(fit)[2]), b = unname(coef(fit)[1]), s = sm$sigma,
         se_a = sm$coefficients[2, 2], se_b = sm$coefficients[1, 2],
         t_a = sm$coefficients[2, 3], t_b = sm$coefficients[1, 3],
         a_lo = ci[2, 1], a_hi = ci[2, 2], b_lo = ci[1, 1], b_hi = ci[1, 2],
         qt = qt(0.975, df), chilo = qchisq(0.025, df), chihi = qchisq(0.975, df),
         x1 = x0$x[1], x2 = x0$x[2],
         fit1 = pp[1, 1], plo1 = pp[1, 2], phi1 = pp[1, 3], clo1 = pc[1, 2], chi1 = pc[1, 3],
         fit2 = pp[2, 1], plo2 = pp[2, 2], phi2 = pp[2, 3], clo2 = pc[2, 2], chi2 = pc[2, 3])
  lines <- c(lines, paste(names(v), f15(v)))
  writeLines(lines, file.path(out, paste0("r_", name, ".txt")))
}
