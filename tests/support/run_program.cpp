/*
 * Starts a program as a child process with empty input, collects its standard output and error
 * through one pipe, and reads its exit code once that pipe has been drained. The two versions of
 * run(), one for each platform, do the work behind run_program and run_tool, and environment_with
 * builds the variables they hand to the child. The other functions prepare or check such runs:
 * they split a command line into arguments, find built programs beside the running test, change
 * the environment that later children inherit, and pull headings out of a manual page's text.
 */
#include "tests/support/run_program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/process_environment.h"

namespace kv::test {

namespace {

#ifdef _WIN32
char** inherited_environment() {
    return _environ;
}
#else
char** inherited_environment() {
    return environ;
}
#endif

// This test's environment with `changes` made, one "NAME=value" an entry.
std::vector<std::string> environment_with(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    // Both checks are needed: the table itself may be null, and a null entry marks its end.
    for (char** entry = inherited_environment(); entry && *entry; ++entry) {
        const std::string_view text(*entry);
        // An entry without '=' counts as a name as a whole, since substr cuts npos down to what is
        // there.
        const std::string_view name = text.substr(0, text.find('='));
        // Every changed name is dropped here, and only those with a value come back below. With
        // LANG set to "C" and HOME without a value, both old entries go and "LANG=C" is appended
        // at the end.
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const auto& change) { return change.first == name; });
        if (!changed) entries.emplace_back(text);
    }
    for (const auto& [name, value] : changes)
        if (value) entries.push_back(name + "=" + *value);
    return entries;
}

#ifdef _WIN32
// One argument of a command line as the C runtime splits it again: quoted when it holds spaces
// or quotes, with backslashes doubled only before a quote.
std::wstring quoted(const std::wstring& arg) {
    // An empty argument must go on to the quoting: written bare, it would vanish from the command
    // line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. One backslash
        // before a quote becomes three, so that it and the quote are both read literally; before
        // any other character the count stays as it was.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

ProgramRun run(const std::filesystem::path& program, const std::vector<std::string>& args,
               const EnvironmentChanges& changes) {
    ProgramRun result;
    // The environment block: each entry ended by a nul, the block by one more.
    std::wstring environment;
    for (const std::string& entry : environment_with(changes))
        environment += std::filesystem::path(entry).wstring() + L'\0';
    environment += L'\0';
    // Kept in a string of its own because CreateProcessW needs a buffer it may write to.
    std::wstring command_line = quoted(program.wstring());
    for (const std::string& arg : args)
        command_line += L" " + quoted(std::filesystem::path(arg).wstring());

    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherited, 0)) return result;
    // The pipe was created with both ends inheritable; the reading end is meant for this process
    // alone.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    PROCESS_INFORMATION process{};
    // No changes: the test's own environment, inherited as it is.
    const bool started = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr,
                                        TRUE, CREATE_UNICODE_ENVIRONMENT,
                                        changes.empty() ? nullptr : environment.data(), nullptr,
                                        &startup, &process);
    // The child has its own copy by now. With this one left open, the pipe would never report its
    // end and the loop below would hang.
    CloseHandle(write_end);
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    if (started) {
        // Read before waiting: a child that writes more than the pipe holds blocks until someone
        // reads, so waiting first could lock up both sides.
        std::array<char, 4096> buffer;
        DWORD n = 0;
        while (ReadFile(read_end, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) &&
               n > 0)
            result.out.append(buffer.data(), n);
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) result.exit_code = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(read_end);
    return result;
}
#else
ProgramRun run(const std::filesystem::path& program, const std::vector<std::string>& args,
               const EnvironmentChanges& changes) {
    ProgramRun result;
    int out[2];
    // Close-on-exec keeps the two pipe descriptors out of the new program. The copies dup2 makes
    // below do not carry the flag, so they survive as its output and error.
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    // Made before the fork: the child only duplicates descriptors and runs the program.
    std::vector<char*> argv;
    std::string name = program.string();
    // execve takes pointers to writable characters, hence the copy. argv points into these
    // strings, so neither they nor the vector may change after this.
    std::vector<std::string> words = args;
    argv.push_back(name.data());
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> entries = environment_with(changes);
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        execve(name.c_str(), argv.data(), envp.data());
        // Reached only when execve failed. _exit leaves without running the test's exit handlers
        // or flushing its copied stream buffers a second time.
        _exit(127);
    }
    // As long as this process holds a writing end, read() cannot return 0 and the loop would not
    // finish.
    close(out[1]);
    if (child > 0) {
        std::array<char, 4096> buffer;
        ssize_t n = 0;
        // A signal that interrupts the read is no end of the output: the loop goes round again and
        // appends nothing.
        while ((n = read(out[0], buffer.data(), buffer.size())) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) result.out.append(buffer.data(), static_cast<size_t>(n));
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // A child ended by a signal has no exit code of its own and is reported as -1.
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(out[0]);
    return result;
}
#endif

}  // namespace

ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const EnvironmentChanges& environment) {
    return run(program, args, environment);
}

ProgramRun run_tool(const std::filesystem::path& mouse_state, const std::vector<std::string>& args,
                    const EnvironmentChanges& environment) {
    std::vector<std::string> all{"--emulate=" + mouse_state.string()};
    all.insert(all.end(), args.begin(), args.end());
    return run(program_file("kestro-v"), all, environment);
}

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from the word's text so that an empty pair of quotes still counts: set 'a b' ""
    // gives three words, the last one empty.
    bool in_word = false;
    char quote = 0;
    for (char c : line) {
        // Inside quotes only the same quote character ends them; spaces and the other kind of
        // quote are plain text.
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            in_word = true;
        } else if (c == ' ') {
            // Of several spaces in a row only the first ends a word; the others find none begun.
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

std::filesystem::path program_folder() {
    return platform::executable_file().parent_path();
}

std::filesystem::path program_file(const std::string& name) {
#ifdef _WIN32
    return program_folder() / (name + ".exe");
#else
    return program_folder() / name;
#endif
}

void set_environment(const char* name, const std::string& value) {
#ifdef _WIN32
    // An empty value removes the variable here, whereas setenv keeps it with an empty value.
    _putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

std::vector<std::string> manual_headings(const std::string& manual, const std::string& section) {
    std::vector<std::string> headings;
    const size_t from = manual.find(section);
    if (from == std::string::npos) return headings;
    // The search starts one character on, since the section's own title begins with ".SH" too. For
    // the last section it finds nothing, and substr then runs to the end of the text.
    const size_t to = manual.find(".SH", from + 1);
    std::istringstream lines(manual.substr(from, to - from));
    bool heading = false;
    for (std::string line; std::getline(lines, line);) {
        // The flag still speaks of the line before, so it must be used before it is set anew.
        // After ".TP", the line ".B list" is taken and the description below it is not.
        if (heading) headings.push_back(line);
        heading = line == ".TP";
    }
    return headings;
}

}  // namespace kv::test
