/*
 * Lists the image files of the Pictures folder, cuts them to a wanted size and saves new ones.
 * Asset and Album hold just a path and go to the disk at each call, so their answers follow the
 * folder as it is then. The fetch methods give a copy of the object to a background task, which
 * may therefore outlast the original.
 */
#include "foundation/photo_library.h"

#include <QDir>
#include <QImageReader>

#include "foundation/dates.h"
#include "foundation/engine_image.h"
#include "foundation/images.h"
#include "platform/dispatch.h"
#include "platform/home_folders.h"
#include "platform/qt_error.h"

namespace pg::photos {
namespace {

constexpr char kDomain[] = "PhotoLibrary";
constexpr double kSavedQuality = 0.92;

// A format such as "png" becomes "*.png". QDir ignores case in these patterns unless told
// otherwise, so "A.PNG" is found too.
QStringList imageFilePatterns() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << "*." + format;
    return patterns;
}

}  // namespace

QImage Asset::imageWithTargetSize(QSize size) const {
    const Result<images::Photo> photo = images::loadPhoto(path);
    if (!photo || size.isEmpty()) return {};
    const QImage upright = images::imageScalingMaxLength(*photo, 0);
    // The largest centred part with the shape of the target is cut out before scaling: for 150 x
    // 150 from 4000 x 3000 it is 3000 x 3000, starting at x = 500. expandedTo keeps at least one
    // pixel when a very long, thin target would round a side to 0.
    QRect shown({}, size.scaled(upright.size(), Qt::KeepAspectRatio).expandedTo({1, 1}));
    shown.moveCenter(upright.rect().center());
    return upright.copy(shown & upright.rect()).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Asset::fetchImageWithTargetSize(QSize size, QObject* receiver, ImageHandler handler) const {
    if (!handler) return;
    dispatch::inBackground(
        receiver, [asset = *this, size] { return asset.imageWithTargetSize(size); }, std::move(handler));
}

void Asset::fetchThumbnailImage(QObject* receiver, ImageHandler handler) const {
    fetchImageWithTargetSize(kThumbnailSize, receiver, std::move(handler));
}

std::vector<Asset> Album::assets() const {
    std::vector<Asset> all;
    for (const QFileInfo& file : QDir(path).entryInfoList(imageFilePatterns(), QDir::Files, QDir::Time))
        all.push_back({file.filePath()});
    return all;
}

void Album::fetchPosterImage(QObject* receiver, ImageHandler handler) const {
    if (!handler) return;
    // The folder is listed inside the task too, so the caller does not wait for the disk.
    const auto poster = [album = *this] {
        const std::vector<Asset> photos = album.assets();
        return photos.empty() ? QImage() : photos.front().imageWithTargetSize(kThumbnailSize);
    };
    dispatch::inBackground(receiver, poster, std::move(handler));
}

std::vector<Album> albums() {
    std::vector<Album> all{{home::pictures()}};
    for (const QFileInfo& folder : QDir(home::pictures()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        all.push_back({folder.filePath()});
    return all;
}

Result<Asset> savePhoto(const QImage& image) {
    // JPEG has no transparency, so the image is laid on white first.
    const QByteArray jpeg = images::jpegRepresentation(images::flattenedOntoWhite(image), kSavedQuality);
    if (jpeg.isEmpty()) return parameterInvalidity(kDomain);

    const QString stem =
        home::pictures() + "/IMG_" + dates::stringWithFormat(QDateTime::currentDateTime(), "yyyyMMdd_HHmmss");
    QFile file(stem + ".jpg");
    // NewOnly tests for the name and takes it in one step, so two savers cannot get the same file.
    // Taken names lead from "IMG_20250101_120000.jpg" to "IMG_20250101_120000_2.jpg", then "_3".
    for (int number = 2; !file.open(QIODevice::WriteOnly | QIODevice::NewOnly); ++number) {
        // If no such file exists, the name was not the trouble, and trying further numbers could
        // go on without end.
        if (!file.exists()) return failure(kDomain, file.fileName() + ": " + file.errorString());
        file.setFileName(stem + '_' + QString::number(number) + ".jpg");
    }
    if (file.write(jpeg) == jpeg.size() && file.flush()) return Asset{file.fileName()};
    // The reason is read before remove(), which resets the file's error. The incomplete file must
    // not stay behind as a photo.
    const QString reason = file.fileName() + ": " + file.errorString();
    file.remove();
    return failure(kDomain, reason);
}

}  // namespace pg::photos
