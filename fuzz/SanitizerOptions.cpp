// The AddressSanitizer options of the fuzz targets: their own suppressions, wherever they run.
extern "C" const char *__asan_default_options()
{
    return "suppressions=" VORIN_ASAN_SUPPRESSIONS;
}
