#include "ReplyReferences.h"

#include "stdsoap2.h"

#include <algorithm>
#include <iterator>

bool replyHasReferences(const struct soap *soap)
{
    // The runtime enters every id and href of a reply into this table and empties it only when
    // the context begins its next exchange.
    return soap != nullptr && std::any_of(std::begin(soap->iht), std::end(soap->iht),
                                          [](const soap_ilist *entry) { return entry != nullptr; });
}
