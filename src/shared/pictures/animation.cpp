#include "shared/pictures/animation.h"

#include <QFile>

#include "shared/errors/errors.h"
#include "shared/files/file_names.h"
#include "shared/files/regular_file.h"

namespace lumipane {

std::unique_ptr<QMovie> openAnimation(const QString &path)
{
    const QString extension = upperExtension(path);
    if (extension != QLatin1String("GIF") && extension != QLatin1String("WEBP"))
        return nullptr;
    auto movie = std::make_unique<QMovie>();
    auto *file = new QFile(movie.get());
    try {
        openRegularFile(*file, path);
    } catch (const Exception &) {
        return nullptr; // the still picture shown already says what there is to say
    }
    movie->setDevice(file);
    movie->setFormat(extension.toLower().toLatin1());
    movie->setCacheMode(QMovie::CacheNone);
    if (!movie->isValid() || movie->frameCount() < 2)
        return nullptr;
    return movie;
}

} // namespace lumipane
