/*
 * Keeps a service's files and folders as one linked list of items, each pointing to its parent.
 * Paths are worked out by walking up the parents and lookups scan the list, so changing a name or
 * parent is enough to move an item. Pointers to items stay valid until remove.
 */
#include "tests/support/cloud_server/file_tree.h"

#include <QFileInfo>

#include "cloud/remote_path.h"

namespace pg::test {

qint64 FileTree::Item::size() const {
    return QFileInfo(content).size();
}

QString FileTree::Item::path() const {
    // The root's path is empty, so an item directly below it gets "/name".
    return parent ? parent->path() + '/' + name : QString();
}

FileTree::Item* FileTree::withId(const QString& id) {
    const auto found = std::ranges::find(items_, id, &Item::id);
    return found == items_.end() ? nullptr : &*found;
}

FileTree::Item* FileTree::at(const QString& path) {
    const auto found = std::ranges::find(items_, path == "/" ? QString() : path, &Item::path);
    return found == items_.end() ? nullptr : &*found;
}

std::vector<FileTree::Item*> FileTree::childrenOf(const Item* folder) {
    std::vector<Item*> children;
    for (Item& item : items_) {
        // The root's parent is null, so without the first test a null folder would yield the root
        // as its child.
        if (folder && item.parent == folder) children.push_back(&item);
    }
    return children;
}

FileTree::Item* FileTree::add(Item* folder, const QString& name, const QString& content) {
    return &items_.emplace_front(Item{"id" + QString::number(++lastId_), name, folder, content});
}

FileTree::Item* FileTree::folderAt(const QString& path) {
    // The recursion stops at the nearest ancestor that exists, then adds the missing folders from
    // there down.
    if (Item* existing = at(path)) return existing;
    return add(folderAt(cloud::parentPath(path)), cloud::lastComponent(path));
}

void FileTree::remove(const Item* item) {
    // Children go first, while their parent pointers are still valid. childrenOf returns a
    // separate vector, so removing items does not disturb this loop.
    for (const Item* child : childrenOf(item)) remove(child);
    items_.remove_if([item](const Item& candidate) { return &candidate == item; });
}

}  // namespace pg::test
