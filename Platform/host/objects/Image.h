#pragma once

#include "com/HostObject.h"

#include <Tolvo.h>

#include <mutex>

namespace Host {

// An image for tool buttons; the host keeps the path of the file it was loaded from.
class Image final : public HostObject<Image, Tolvo::IImage>
{
public:
    explicit Image(std::shared_ptr<HostSession> session);

    HRESULT STDMETHODCALLTYPE raw_LoadFromFile(BSTR path) override;

    // The loaded file; empty while the image is empty.
    QString path() const;

    // The host's own image behind an interface pointer; throws HostError for a foreign one.
    static Image &fromInterface(Tolvo::IImage *image);

private:
    mutable std::mutex m_mutex;
    QString m_path;
};

} // namespace Host
