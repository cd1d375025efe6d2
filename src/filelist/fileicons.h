#pragma once

#include <QIcon>

// The directory list's folder icons, drawn for the program (content/pictures/make_pictures.py)
// and built in: the style's own are looked up through the desktop's icon theme, a search of
// many folders that cost a noticeable part of start-up.
QIcon folderIcon(bool open);
