// The page models as archives, and as text for logs.

#include "ocr/controller/context_model.h"
#include "platform/keyed_archive.h"

namespace pg {
namespace {

// The four numbers go in under the caller's prefix, so "LineModelKey_" gives
// "LineModelKey_FrameOriginX" and so on. decodeFrame builds the same names: change a suffix in
// both, or frames archived earlier are no longer found.
void encodeFrame(KeyedArchive& archive, const QString& prefix, const QRectF& frame) {
    archive.encode(prefix + "FrameOriginX", frame.x());
    archive.encode(prefix + "FrameOriginY", frame.y());
    archive.encode(prefix + "FrameSizeWidth", frame.width());
    archive.encode(prefix + "FrameSizeHeight", frame.height());
}

QRectF decodeFrame(const KeyedArchive& archive, const QString& prefix) {
    return {archive.decodeDouble(prefix + "FrameOriginX"), archive.decodeDouble(prefix + "FrameOriginY"),
            archive.decodeDouble(prefix + "FrameSizeWidth"), archive.decodeDouble(prefix + "FrameSizeHeight")};
}

// The text ends with a line feed, so it closes the line of the model that owns the frame and any
// nested model starts on the next one. %f gives six decimals: 12.5 appears as 12.500000.
QString describe(const QRectF& frame) {
    return QString::asprintf(" Frame(x:%f y:%f w:%f h:%f)\n", frame.x(), frame.y(), frame.width(), frame.height());
}

// Calls description() of the models one level down, which come back here for their own children. A
// page's text therefore runs depth first: a block, its first line, that line's characters, then
// the next line. An empty vector adds nothing.
template <typename Model>
QString describe(const std::vector<Model>& models) {
    QString text;
    for (const Model& model : models) text += model.description();
    return text;
}

}  // namespace

void WordModel::encode(KeyedArchive& archive) const {
    archive.encode("WordModelKey_Word", word);
    encodeFrame(archive, "WordModelKey_", frame);
}

// The braces fill the members in the order of their declaration, frame before word, so reordering
// the struct's fields means reordering the values here.
WordModel WordModel::decode(const KeyedArchive& archive) {
    return {decodeFrame(archive, "WordModelKey_"), archive.decodeString("WordModelKey_Word")};
}

QString WordModel::description() const {
    return "WordModel:" + word + describe(frame);
}

void LineModel::encode(KeyedArchive& archive) const {
    archive.encodeObjects("LineModelKey_WordModels", wordModels);
    archive.encode("LineModelKey_Index", index);
    archive.encode("LineModelKey_Vertical", vertical);
    encodeFrame(archive, "LineModelKey_", frame);
}

LineModel LineModel::decode(const KeyedArchive& archive) {
    return {archive.decodeInt("LineModelKey_Index"), decodeFrame(archive, "LineModelKey_"),
            archive.decodeBool("LineModelKey_Vertical"), archive.decodeObjects<WordModel>("LineModelKey_WordModels")};
}

QString LineModel::description() const {
    return "LineModel Index:" + QString::number(index) + describe(frame) + describe(wordModels);
}

void BlockModel::encode(KeyedArchive& archive) const {
    archive.encodeObjects("BlockModelKey_LineModels", lineModels);
    archive.encode("BlockModelKey_Index", index);
    encodeFrame(archive, "BlockModelKey_", frame);
}

BlockModel BlockModel::decode(const KeyedArchive& archive) {
    return {archive.decodeInt("BlockModelKey_Index"), decodeFrame(archive, "BlockModelKey_"),
            archive.decodeObjects<LineModel>("BlockModelKey_LineModels")};
}

QString BlockModel::description() const {
    return "BlockModel Index:" + QString::number(index) + describe(frame) + describe(lineModels);
}

void ContextModel::encode(KeyedArchive& archive) const {
    archive.encodeObjects("ContextModelKey_BlockModels", blockModels);
    archive.encode("ContextModelKey_ImageSizeWidth", imageSize.width());
    archive.encode("ContextModelKey_ImageSizeHeight", imageSize.height());
}

// The inner braces build the QSizeF, width first. Swapped values would still compile, as both are
// doubles.
ContextModel ContextModel::decode(const KeyedArchive& archive) {
    return {{archive.decodeDouble("ContextModelKey_ImageSizeWidth"),
             archive.decodeDouble("ContextModelKey_ImageSizeHeight")},
            archive.decodeObjects<BlockModel>("ContextModelKey_BlockModels")};
}

// A page has no frame, so its size is printed here, with the line feed that describe(frame) gives
// the other models.
QString ContextModel::description() const {
    return QString::asprintf("ContextModel ImageSize(w:%f h:%f)\n", imageSize.width(), imageSize.height()) +
           describe(blockModels);
}

}  // namespace pg
