// Items each switched on and off; the data is a 16-bit set, bit i for item i.
#pragma once

#include "tv/cluster.h"

class TCheckBoxes : public TCluster {
 public:
  const char* streamableName() const override { return "TCheckBoxes"; }
  using TCluster::TCluster;

  void draw() override;
  bool mark(int item) override;
  void press(int item) override;
};
