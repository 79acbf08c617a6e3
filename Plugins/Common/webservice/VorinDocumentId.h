#pragma once

#include <string>

// The service's id of an estimate document.
struct VorinDocumentId
{
    std::string value;
};
