#pragma once

#include "CommandFactory.h"

#include <cstddef>
#include <cstdint>

// One reply served from memory to the proxies of a command factory, in place of a service on a
// socket: the request is written nowhere, and the reply's bytes (status line, headers and body)
// reach the runtime exactly as a socket would deliver them. The fuzz targets run millions of
// replies through the real client this way.
class InMemoryReply final
{
public:
    InMemoryReply(const std::uint8_t *data, std::size_t size);

    // A proxy of the factory, as a service function gets it, whose next call reads this reply
    // from its start.
    WebService::Proxy proxy(WebService::CommandFactory &factory);

    // The factory every fuzz target calls through; its address is never connected to.
    static WebService::CommandFactory &factory();

private:
    const char *m_data;
    std::size_t m_size;
    std::size_t m_read = 0;

    friend std::size_t receiveReply(struct soap *context, char *buffer, std::size_t length);
};

// Silences the plug-in's log, which every refused reply writes to, so that the targets measure
// the reading alone.
void silencePluginLog();
