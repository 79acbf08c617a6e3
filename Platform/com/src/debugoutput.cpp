/*
 * Sends debug text to standard error and flushes it so it appears at once.
 */
#include <winbase.h>

#include <cstdio>

void OutputDebugStringA(LPCSTR text)
{
    if (!text)
        return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}
