// Compiles the tests' precompiled header; the programs reuse it (see CMakeLists.txt).
