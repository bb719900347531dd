// Files and folders: the drawing's folder and the file dialog the system
// asks for grid, project and model files with.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The folder of the current drawing (DWGPREFIX, ending with '/'); the
// process's current directory (with '/') when the drawing has none.
std::string GetDrawingFolder();

// A file dialog filtered to "*.<ext>" (and all files). `open`: the file must
// exist; otherwise the dialog asks before replacing an existing file. It
// starts in the folder used last (the drawing's folder the first time) with
// `fileName` filled in. On OK answers true, sets fileName to the full path
// chosen and remembers its folder; when saving, a path that does not contain
// "." + ext anywhere (in any case) gets "." + ext appended (and, should that name an
// existing file, the person is asked before it is replaced). Cancel answers
// false and leaves fileName unchanged.
bool AskFileName(bool open, std::string_view ext, std::string& fileName);

// The folder a file dialog starts in: the one used last, or the drawing's
// folder the first time. RememberFolderOf(path) makes path's folder the one
// used last.
std::string FileDialogFolder();
void RememberFolderOf(const std::string& path);

// Forgets the folder used last (as at start-up).
void ResetLastFolder();

}  // namespace host
