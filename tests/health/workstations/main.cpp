/*
 * Builds this test executable's entry point from the shared VORNA_TEST_MAIN macro.
 */
#include "support/TestMain.h"

VORNA_TEST_MAIN()
