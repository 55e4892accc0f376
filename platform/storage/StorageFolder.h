#pragma once
// The per-user folder where save files live: <data home>/<company>/<file>/, where the data
// home is $XDG_DATA_HOME or ~/.local/share, unless the command line names a folder
// (--save-dir), which is then used as it is.
#include <string>

namespace platform::storage {

// The folder given on the command line; an empty text goes back to the per-user folder.
void setRoot(const std::string& path);
// The application's "company" and "file" metadata; empty texts stand for "MyCompany" and "MyApplication".
void setApplicationNames(const std::string& company, const std::string& file);
// The storage folder, always ending in "/".
std::string applicationStorageDirectory();
// `root` and `relative` joined with exactly one "/" between them (an empty root gives `relative`).
std::string joinPath(const std::string& root, const std::string& relative);

}  // namespace platform::storage
