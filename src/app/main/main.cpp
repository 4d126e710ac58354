/*
 * Hands the arguments to runProgram() and returns its exit status.
 */
#include "app/program.h"

int main(int argc, char** argv) {
    return pg::runProgram(argc, argv);
}
