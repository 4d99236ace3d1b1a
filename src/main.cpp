/*
 * Hands the arguments to startLab and returns its result as exit status.
 */
#include "LabApplication.h"

int main(int, char** argv) {
    return hookelab::startLab(argv);
}
