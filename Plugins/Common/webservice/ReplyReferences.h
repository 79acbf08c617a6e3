#pragma once

struct soap;

// Whether the reply that the context read last names or refers to any of its elements by id
// (the multi-reference id and href): only then can two members of the parsed reply point at one
// object. Ask before the context's next call, which forgets the reply's ids. False without a
// context.
bool replyHasReferences(const struct soap *soap);
