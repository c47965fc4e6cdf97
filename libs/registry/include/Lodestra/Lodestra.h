#pragma once
// Lodestra: the registry, INI file, special-folder and file-association classes, as callers bind
// to them early:
//
//   auto folders = plat::com::createInstance<Lodestra::_clsSHGFP>(Lodestra::CLSID_clsSHGFP);
//   QString appData = folders->GetShFolderByCSIDL(Lodestra::CSIDL_APPDATA);
//
// Late-bound callers create "Lodestra.clsKWTZReg", "Lodestra.clsRWINI", "Lodestra.clsSHGFP" and
// "Lodestra.clsAssociation" and call the same members by name.
#include <Lodestra/clsAssociation.h>
#include <Lodestra/clsKWTZReg.h>
#include <Lodestra/clsRWINI.h>
#include <Lodestra/clsSHGFP.h>
#include <Lodestra/enums.h>
