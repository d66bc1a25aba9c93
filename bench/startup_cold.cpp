// A cold start to the title, timed from outside: each iteration starts a new
// bubble-run process (fresh data folder, the in-process web stand-in) that
// runs the start-up to the title screen (130 frames) and ends. The time
// includes the process's own start and exit, as a player's tap on the icon
// would see them; startup_to_title times warm restarts inside one process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void BM_ColdStartToTitle(benchmark::State& state) {
    char program[] = BUBBLE_RUN_PATH;
    char framesFlag[] = "--frames";
    char frames[] = "130";
    char* argv[] = {program, framesFlag, frames, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, program, &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("bubble-run cannot be started");
            break;
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("bubble-run failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_ColdStartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
