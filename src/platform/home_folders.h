#pragma once

#include <QString>

// The folders that hold the user's data. All lie under one root: $POLYGLOSSARIUM_HOME when it is set, otherwise
// "polyglossarium" in the desktop's data location. Each is created when asked for, is private to the user, and is
// answered as an absolute path without a trailing separator. Any thread may ask.
namespace pg::home {

QString root();

// What the user exchanges with the program: dictionary packages, imports and exports.
QString documents();

// What the program keeps for itself: databases and preferences.
QString library();
QString preferences();
QString caches();
QString temporary();

// The photo library: the desktop's Pictures folder, or "Pictures" under $POLYGLOSSARIUM_HOME when that is set.
QString pictures();

// Where the user keeps files: the desktop's Documents folder, or "Home/Documents" under $POLYGLOSSARIUM_HOME when that
// is set. Not the program's own "Documents".
QString userDocuments();

// Makes the folder and those on the way that are missing, each for the user alone; one that exists stays as it is.
// Answers whether the folder is there.
bool makePrivateFolder(const QString& path);

// Whether $POLYGLOSSARIUM_HOME has moved the data away from its usual place.
bool isRelocated();

}  // namespace pg::home
