/*
 * Hands the command line to run_update and returns its exit status.
 */
#include "updater/program.h"

int main(int argc, char** argv) {
    return run_update(argc, argv);
}
