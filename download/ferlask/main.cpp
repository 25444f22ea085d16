/*
 * Hands the arguments to run_ferlask, whose result becomes the exit status.
 */
#include "download/ferlask/program.h"

int main(int argc, char** argv) {
    return run_ferlask(argc, argv);
}
