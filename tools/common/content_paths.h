// Paths of the content a generator writes: data paths (backslashes, as the game names them)
// below the sample folder given on the command line, and the folders they need.
#pragma once

#include <string>

// The folder the data paths are below (the tool's argument).
void contentSetRoot(const std::string& root);
const std::string& contentRoot();
// root + "/" + relative, with every '\' turned into '/'.
std::string contentPath(const std::string& relative);
// Creates every folder of a folder path (as given, not below the root); existing ones stay.
void contentMakeDirs(const std::string& folder);
// Creates the folders of a file path's directory part.
void contentMakeParentDirs(const std::string& file);
