/*
 * Hands the command line to runBenchmarks and returns its exit status.
 */
#include "RatioReport.h"

int main(int argc, char **argv)
{
    return CatalogBenchmark::runBenchmarks(argc, argv);
}
