#include "ui/kit/image_picker.h"

#include <QFileDialog>
#include <QImageReader>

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

QImage readUpright(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    image.setDevicePixelRatio(1);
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
    const QImage image = readUpright(path);
    if (image.isNull()) VXAlertView::showWithMessage(owner, {}, pickerText("MLS_NotAPicture"));
    return image;
}

}  // namespace pg
