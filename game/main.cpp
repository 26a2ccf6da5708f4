// Entry point of the game.
#include "game/scenes/GameApp.h"

int main(int argc, char** argv) { return game::RunGame(argc, argv); }
