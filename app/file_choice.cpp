/*
 * Runs a file dialog modally and returns the name left in it, holding the dialog from the validity
 * check until its data has been read.
 */
#include "app/file_choice.h"

#include "app/application.h"
#include "tv/file_dialog.h"

std::optional<std::string> chooseFileName(TGapFillAp& app, TFileDialog* dialog, ushort helpCtx,
                                          const std::string& proposed) {
  TObjectHolder<TView> held(app.validView(dialog));
  if (held == nullptr) return std::nullopt;
  held->helpCtx = helpCtx;
  if (!proposed.empty()) held->setData(const_cast<char*>(proposed.c_str()));
  std::optional<std::string> chosen;
  if (app.execView(held.get()) != cmCancel) {
    // getData writes into raw memory, so the string is sized beforehand and then cut at the first
    // zero byte.
    std::string name(MAXPATH, '\0');
    held->getData(name.data());
    name.resize(name.find('\0'));
    if (!name.empty()) chosen = name;
  }
  return chosen;
}
