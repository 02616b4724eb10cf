// The Matching mode's pick list: a modeless dialog beside a Gap Fill
// window offering answers drawn from its gaps, which the learner inserts
// into the current gap.
#pragma once

#include "views/list_box_ext.h"
#include "views/m_dialog.h"

#include "core/sorted_string_collection.h"

// The pick list's words in the order the list shows them: compared in small
// letters of their book's code page, so "apple" comes before "Zoo" and
// "Łódź" before "Zakopane"; words that differ only in case follow byte
// order.
class TPickListWords : public TSortedStringCollection {
 public:
  TPickListWords(ccIndex aLimit, ccIndex aDelta, const codec::CodePage& aPage = codec::cp437())
      : TSortedStringCollection(aLimit, aDelta), page(aPage) {}
  int compare(void* key1, void* key2) override;

  const codec::CodePage& page;
};

// Shows every word in small letters of the list's code page; the word
// inserted keeps its stored case.
class TPickList : public TListBoxExt {
 public:
  static constexpr const char* name = "TPickList";

  TPickList(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  const char* streamableName() const override { return name; }
  static TStreamable* build();
  void getText(char* dest, int item, int maxLen) override;
  // The stored text of the focused word; null when the list is empty.
  const char* focusedWord();
};

class TPickListDialog : public TMDialog {
 public:
  static constexpr const char* name = "TPickListDialog";
  static constexpr int width = 19;
  static constexpr int height = 20;

  // Takes over `words`; `longest` is the length of the longest of them.
  // `view` is the Gap Fill view the words go to; it is not owned.
  TPickListDialog(const char* title, TSortedStringCollection* words, int longest, TView* view);

  const char* streamableName() const override { return name; }
  static TStreamable* build();
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;
  void shutDown() override;

  TPickList* pickList = nullptr;
  TView* exerciseView;

 private:
  // An empty dialog for the stream registry; it serves no view.
  TPickListDialog();
  void sendToView(ushort what, ushort command, void* info);
  void insertFocusedWord();
};
