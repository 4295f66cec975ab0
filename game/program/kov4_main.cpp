// The program kov4.
#include "game/program/app_main.h"

int main(int argc, char** argv) { return Kov4Main(argc, argv); }
