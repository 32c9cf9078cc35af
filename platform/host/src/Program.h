// The zovhost program (see --help): its command line in, its exit status out. main() is
// this one call; tests run it in their own process.
#pragma once

namespace ZOV::Host {

int zovhostMain(int argc, char** argv);

}  // namespace ZOV::Host
