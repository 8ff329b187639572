# `cpack -G DEB` (scripts/package) makes a Debian package of what `cmake --install` installs,
# below /usr, with the dependencies dpkg-shlibdeps finds for the program.
set(CPACK_PACKAGE_NAME gaussbayes)
set(CPACK_PACKAGE_VENDOR "GaussBayes developers")
set(CPACK_PACKAGE_CONTACT "GaussBayes maintainers <maintainers@users.noreply.c-seed-a862f204.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "experiment with Gaussian random variables and the Bayes decision rule")
# CPack puts the summary first, as the synopsis, and indents this below it.
set(CPACK_PACKAGE_DESCRIPTION
"GaussBayes is a desktop teaching tool. On its first page it draws samples
from two Gaussian generators, the Box-Muller transform and the polar method,
and compares their histograms. On its second page it draws samples of two
classes given by mean vectors, covariance matrices and priors, classifies
them with the Bayes discriminants, and shows the decision boundary and the
error rates.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
