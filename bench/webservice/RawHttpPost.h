#pragma once

#include <string>

// Posts the exact bytes of an HTTP request to 127.0.0.1:port over a plain socket and reads the
// answer's head and the body its Content-Length announces: the floor for one service round trip.
std::string rawHttpPost(int port, const std::string &request);
