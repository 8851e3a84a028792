/*
 * Parses the command line first; an exit code from that ends the program before the game runs.
 */
#include "app/app_options.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  cr::AppOptions options;
  if (auto exitCode = cr::ParseOptions(argc, argv, options)) return *exitCode;
  return cr::RunGame(options);
}
