# Writes R's figures of the regression on classes:
#   Rscript scripts/regclass_reference.R <output dir>
# One file per set: "class x y" lines (class from 1), then "name value" lines
# at 15 digits: the one-way variance analysis of y on the classes, the line on
# the class points (x of a class, mean y), the line on all values, and the
# lack-of-fit analysis of the line on the classes' x against the classes:
# anova(lm(y ~ xclass), lm(y ~ factor(class))), every value at its class's x.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "zelmcurvano/regclass/testdata"
f15 <- function(v) formatC(v, digits = 15, format = "g")
single <- function(v) readBin(writeBin(as.numeric(v), raw(), size = 4), "double", size = 4, n = length(v))

write_set <- function(name, cls, x, y, shown = x) {
  fit <- lm(y ~ factor(cls))
  av <- anova(fit)
  mx <- tapply(x, cls, function(v) v[1])
  my <- tapply(y, cls, mean)
  line <- lm(my ~ mx)
  raw <- lm(y ~ x)
  ls <- summary(line)$coefficients
  rs <- summary(raw)
  onx <- lm(y ~ mx[as.character(cls)])
  fitav <- anova(onx)
  lof <- anova(onx, fit)
  v <- c(sct = sum(av[["Sum Sq"]]), sce = av[["Sum Sq"]][1], scr = av[["Sum Sq"]][2],
         eta2 = summary(fit)$r.squared,
         classa = unname(coef(line)[2]), classb = unname(coef(line)[1]),
         rawa = unname(coef(raw)[2]), rawb = unname(coef(raw)[1]),
         sdres = summary(line)$sigma, sda = ls[2, 2], sdb = ls[1, 2], ta = ls[2, 3],
         fraw = unname(rs$fstatistic[1]), rraw = sqrt(rs$r.squared),
         f2raw = anova(raw, fit)$F[2],
         s1 = fitav[["Sum Sq"]][1], s2 = lof[["Sum of Sq"]][2],
         fclass = fitav[["F value"]][1], f2class = lof$F[2])
  writeLines(c(paste(cls, f15(shown), f15(y)), paste(names(v), f15(v))), file.path(out, paste0("r_", name, ".txt")))
}

tg <- ToothGrowth[order(ToothGrowth$dose), ]
write_set("toothgrowth", as.integer(factor(tg$dose)), tg$dose, tg$len)
write_set("cars", as.integer(factor(cars$speed)), cars$speed, cars$dist)
# faithful's waiting on eruptions, the eruptions as singles cut from 1.5 in
# classes of 0.5; the class x is its midpoint. The lines hold the values as
# read, before grouping.
x <- single(faithful$eruptions)
b <- single(1.5 + 0.5 * (0:ceiling((max(x) - 1.5) / 0.5)))
cls <- cut(x, b, right = FALSE, include.lowest = TRUE, labels = FALSE)
mid <- single(b[cls] + 0.25)
write_set("faithful", cls, mid, faithful$waiting, shown = x)
# cars' distance on speed cut from 4 in classes of 5 (5, 14, 16, 10 and 5
# values), and morley's speed of light on its five experiments of 20 runs
# cut from 0.5 in classes of 1: the class x is the midpoint.
cls <- cut(cars$speed, 4 + 5 * (0:5), right = FALSE, include.lowest = TRUE, labels = FALSE)
write_set("cars5", cls, 6.5 + 5 * (cls - 1), cars$dist, shown = cars$speed)
write_set("morley", morley$Expt, morley$Expt, morley$Speed)
