// A file dialog run to its end: the name the learner chose in it.
#pragma once

#include <optional>
#include <string>

#include "tv/types.h"

class TFileDialog;
class TGapFillAp;

// Runs `dialog` (taken over, and destroyed once read) with `helpCtx`, the
// name line holding `proposed` when one is given. The chosen file's full
// path, or nothing when the dialog was cancelled or left empty.
std::optional<std::string> chooseFileName(TGapFillAp& app, TFileDialog* dialog, ushort helpCtx,
                                          const std::string& proposed = {});
