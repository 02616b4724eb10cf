// Items of which exactly one is chosen; the data is the chosen index, and
// moving the selection chooses.
#pragma once

#include "tv/cluster.h"

class TRadioButtons : public TCluster {
 public:
  const char* streamableName() const override { return "TRadioButtons"; }
  using TCluster::TCluster;

  void draw() override;
  bool mark(int item) override;
  void movedTo(int item) override;
  void press(int item) override;
  void setData(void* rec) override;
};
