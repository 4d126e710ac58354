#pragma once

#include <QStringList>
#include <list>
#include <vector>

namespace pg::test {

// The files and folders of one account. Pointers to items last until the items are removed.
class FileTree {
public:
    struct Item {
        QString id;
        QString name;
        Item* parent = nullptr;
        QString content = {};  // the local file that holds the bytes; a folder has none

        bool isFolder() const { return content.isEmpty(); }
        qint64 size() const;
        QString path() const;  // the root's is empty
    };

    FileTree() { items_.push_back({"root", ""}); }

    // These answer null when there is no such item.
    Item* withId(const QString& id);
    Item* at(const QString& path);

    // Newest first, so that no listing is sorted by luck.
    std::vector<Item*> childrenOf(const Item* folder);

    Item* add(Item* folder, const QString& name, const QString& content = {});
    // Makes the missing folders of a path.
    Item* folderAt(const QString& path);
    void remove(const Item* item);

private:
    std::list<Item> items_;
    int lastId_ = 0;
};

}  // namespace pg::test
