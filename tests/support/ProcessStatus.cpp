/*
 * Reads figures from Linux procfs: the second field of statm counts resident pages, scaled here by
 * the page size, and each task entry not starting with a dot is one thread.
 */
#include "ProcessStatus.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>

namespace ProcessStatus {

std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::size_t threadCount()
{
    std::size_t count = 0;
    DIR *tasks = ::opendir("/proc/self/task");
    while (const dirent *entry = ::readdir(tasks))
        count += entry->d_name[0] != '.' ? 1 : 0;
    ::closedir(tasks);
    return count;
}

} // namespace ProcessStatus
