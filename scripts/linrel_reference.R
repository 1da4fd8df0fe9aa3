# Writes R's figures of the linear relation between two criteria:
#   Rscript scripts/linrel_reference.R <output dir>
# women: heights and weights as a 15 x 15 diagonal table of ones.
# faithful: eruptions (x) and waiting (y) rounded to single precision, grouped
# from the lower limits 1.5 and 40 with widths 0.5 and 10; the points, the
# class counts, then the figures of the midpoints weighted by the counts.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "zelmcurvano/linrel/testdata"
f15 <- function(v) formatC(v, digits = 15, format = "g")
single <- function(v) readBin(writeBin(as.numeric(v), raw(), size = 4), "double", size = 4, n = length(v))

figures <- function(x, y, w) {
  wt <- w / sum(w)
  cv <- cov.wt(cbind(x, y), wt = wt, method = "ML")$cov
  fy <- lm(y ~ x, weights = w)
  fx <- lm(x ~ y, weights = w)
  xe <- rep(x, w)
  ye <- rep(y, w)
  c(mx = sum(wt * x), my = sum(wt * y), vx = cv[1, 1], vy = cv[2, 2], c = cv[1, 2],
    a = unname(coef(fy)[2]), b = unname(coef(fy)[1]), a2 = unname(coef(fx)[2]), b2 = unname(coef(fx)[1]),
    r = cv[1, 2] / sqrt(cv[1, 1] * cv[2, 2]),
    etax = sqrt(summary(lm(xe ~ factor(ye)))$r.squared),
    etay = sqrt(summary(lm(ye ~ factor(xe)))$r.squared))
}

v <- figures(women$height, women$weight, rep(1, nrow(women)))
writeLines(c(paste("x", paste(women$height, collapse = " ")), paste("y", paste(women$weight, collapse = " ")),
             paste(names(v), f15(v))), file.path(out, "r_women.txt"))

x <- single(faithful$eruptions)
y <- single(faithful$waiting)
lx <- 1.5; wx <- 0.5; ly <- 40; wy <- 10
nx <- ceiling((max(x) - lx) / wx); ny <- ceiling((max(y) - ly) / wy)
bx <- single(lx + wx * (0:nx)); by <- single(ly + wy * (0:ny))
cx <- cut(x, bx, right = FALSE, include.lowest = TRUE, labels = FALSE)
cy <- cut(y, by, right = FALSE, include.lowest = TRUE, labels = FALSE)
counts <- table(factor(cy, levels = 1:ny), factor(cx, levels = 1:nx))
mx <- single(bx[1:nx] + wx / 2); my <- single(by[1:ny] + wy / 2)
cells <- which(counts > 0, arr.ind = TRUE)
v <- figures(mx[cells[, 2]], my[cells[, 1]], counts[cells])
lines <- c(paste("points", length(x)), paste(f15(faithful$eruptions), f15(faithful$waiting)),
           paste("classes", nx, ny))
for (m in 1:ny) for (j in 1:nx) if (counts[m, j] > 0) lines <- c(lines, paste("count", m, j, counts[m, j]))
writeLines(c(lines, paste(names(v), f15(v))), file.path(out, "r_faithful.txt"))
