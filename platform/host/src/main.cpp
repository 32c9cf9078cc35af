// zovhost: loads a component the way the framework's kernel does and acts as its client.
#include "Program.h"

int main(int argc, char** argv) {
    return ZOV::Host::zovhostMain(argc, argv);
}
