// Entry point of the Orvado exercise player.
#include <cstdio>

int main() {
  std::fputs("Orvado 1.0: the player is not built yet.\n", stderr);
  return 1;
}
