#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

struct ProgramRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

namespace detail {

inline std::string ReadAll(const std::string& path)
{
    std::string text;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0) text.append(buffer, got);
    ::close(descriptor);
    return text;
}

}  // namespace detail

inline const std::string kCapture = ".program-out";

// Starts `program` with `arguments` in the current directory and answers its
// process id. Its standard output and error go to `out_path` and `err_path`,
// its input comes from `in_path`, and it holds no other descriptor of ours.
// It gets this process's environment, or `environment` ("NAME=value"
// entries) where one is given.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& out_path, const std::string& err_path,
                          const std::string& in_path = "/dev/null",
                          const std::vector<std::string>* environment = nullptr)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (environment) {
        for (const std::string& entry : *environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
    }
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(),
                                     environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + program);
    return child;
}

// The exit code of a process that has ended, or 128 and the signal's number.
inline int ExitCode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs `program` to its end, as StartProgram starts it; standard output is
// captured, or goes to `out_path` where one is given.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& out_path = kCapture,
                             const std::string& in_path = "/dev/null",
                             const std::vector<std::string>* environment = nullptr)
{
    const std::string err_path = ".program-err";
    const pid_t child = StartProgram(program, arguments, out_path, err_path, in_path, environment);
    int status = 0;
    ::waitpid(child, &status, 0);
    ProgramRun run;
    run.exit_code = ExitCode(status);
    run.err = detail::ReadAll(err_path);
    ::unlink(err_path.c_str());
    if (out_path == kCapture) {
        run.out = detail::ReadAll(out_path);
        ::unlink(out_path.c_str());
    }
    return run;
}

}  // namespace test_support
