/*
 * Records which file an image was loaded from. LoadFromFile and path share the path under a mutex,
 * and fromInterface gets the host's own Image back from an interface pointer.
 */
#include "Image.h"

#include <QFileInfo>

namespace Host {

Image::Image(std::shared_ptr<HostSession> session)
    : HostObject(std::move(session))
{}

HRESULT Image::raw_LoadFromFile(BSTR path)
{
    return call<Tolvo::IImage>("IImage::LoadFromFile", [&] {
        const QString file = fromBstr(path);
        const QFileInfo info(file);
        const bool readable = info.isFile() && info.isReadable();
        const std::lock_guard lock(m_mutex);
        // A file that is missing or not readable clears any earlier path and answers S_FALSE
        // rather than failing.
        m_path = readable ? file : QString();
        return readable ? S_OK : S_FALSE;
    });
}

QString Image::path() const
{
    const std::lock_guard lock(m_mutex);
    return m_path;
}

Image &Image::fromInterface(Tolvo::IImage *image)
{
    Image *const own = dynamic_cast<Image *>(image);
    if (!own)
        throw HostError(E_INVALIDARG, QStringLiteral("The image was not created by this host"));
    return *own;
}

} // namespace Host
