#include "ui/kit/image_picker.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageReader>
#include <QLocale>

#include "foundation/strings.h"
#include "platform/home_folders.h"
#include "ui/kit/alert_view.h"

namespace pg {
namespace {

QString pickerText(const char* key) {
    return strings::localizedFromTable(key, "VXImagePicker");
}

QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format) << "*." + QString::fromLatin1(format.toUpper());
    return QStringLiteral("%1 (%2)").arg(pickerText("MLS_Pictures"), patterns.join(u' '));
}

// The most pixels that Qt lets a picture hold, at four bytes a pixel.
qint64 largestPicture() {
    return qint64(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
}

// Upright, as its EXIF data says. A picture of more pixels than can be held is read at a half, a quarter or an eighth
// of its size, as a JPEG can be read without holding it whole; a format that cannot shrink as it reads is not read,
// and the alert says why.
QImage readUpright(QImageReader& reader, QWidget* owner, const char* unreadKey = "MLS_NotAPicture") {
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    int fraction = 1;
    while (fraction < 8 && pixels > largestPicture() * fraction * fraction) fraction *= 2;
    if (fraction > 1) reader.setScaledSize(size / fraction);
    QImage image = reader.read();
    image.setDevicePixelRatio(1);
    if (!image.isNull()) return image;
    if (pixels > largestPicture()) {
        const QLocale locale;
        VXAlertView::showWithMessage(owner, {},
                                     pickerText("MLS_PictureTooLarge")
                                         .arg(locale.toString(size.width()), locale.toString(size.height()),
                                              locale.toString(largestPicture() / 1'000'000)));
    } else {
        VXAlertView::showWithMessage(owner, {}, pickerText(unreadKey));
    }
    return image;
}

}  // namespace

void pickImage(QWidget* owner, std::function<void(const QImage&)> completion) {
    auto* dialog = new QFileDialog(owner, pickerText("MLS_ChoosePicture"), home::pictures(), pictureFilter());
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, owner,
                     [owner, dialog, completion = std::move(completion)](int result) {
                         if (result != QDialog::Accepted) return completion({});
                         completion(readPictureFile(owner, dialog->selectedFiles().value(0)));
                     });
    dialog->open();
}

QImage readPictureFile(QWidget* owner, const QString& path) {
    QImageReader reader(path);
    return readUpright(reader, owner);
}

QImage readPictureData(QWidget* owner, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return readUpright(reader, owner, "MLS_PictureNotHandedOver");
}

}  // namespace pg
