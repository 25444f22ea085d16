/*
 * Hands the command line to run_morivanta, whose result becomes the exit status.
 */
#include "client/startup/program.h"

int main(int argc, char** argv) {
    return run_morivanta(argc, argv);
}
