// Preloaded into a test (LD_PRELOAD) to make one system call fail with a
// chosen error, for the files of one folder only, so that the process's
// other files go on working. Read at every call:
//   FAILSHIM_UNDER  absolute folder; files in it, or for fsync the folder itself
//   FAILSHIM_CALL   write, fdatasync, close, create (open or openat with
//                   O_CREAT or O_TMPFILE), tmpfile (O_TMPFILE only), link
//                   (linkat to a name in the folder), rename (rename or
//                   renameat from a name in the folder) or fsync
//   FAILSHIM_ERRNO  the error number the call returns
//   FAILSHIM_SKIP   when set, that many of the chosen calls succeed first
//   FAILSHIM_SHORT  when set, writes there take at most that many bytes
//   FAILSHIM_LOG    when set, a file (outside the folder) that gets a line
//                   "MODE UID:GID" of the file written at every write there
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <class F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

const char* Under() {
    const char* under = std::getenv("FAILSHIM_UNDER");
    return under && *under ? under : nullptr;
}

bool Chosen(const char* call) {
    const char* chosen = std::getenv("FAILSHIM_CALL");
    return Under() && chosen && std::strcmp(chosen, call) == 0;
}

// A chosen call that is still to succeed counts down FAILSHIM_SKIP.
bool Skipped() {
    const char* skip = std::getenv("FAILSHIM_SKIP");
    const int left = skip ? std::atoi(skip) : 0;
    if (left <= 0)
        return false;
    setenv("FAILSHIM_SKIP", std::to_string(left - 1).c_str(), 1);
    return true;
}

bool Inside(const std::string& path) {
    const std::string under = Under();
    return path.size() > under.size() + 1 && path.compare(0, under.size(), under) == 0 &&
           path[under.size()] == '/';
}

std::string PathOf(int fd) {
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

// The name AT, NAME stands for.
std::string PathAt(int at, const char* name) {
    if (name[0] == '/' || at == AT_FDCWD)
        return name;
    return PathOf(at) + "/" + name;
}

void Log(int fd) {
    const char* log = std::getenv("FAILSHIM_LOG");
    struct stat info {};
    if (!log || !*log || fstat(fd, &info) != 0)
        return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%o %u:%u\n", unsigned(info.st_mode & 07777),
                                unsigned(info.st_uid), unsigned(info.st_gid));
    const int out =
        Real<int (*)(const char*, int, ...)>("open")(log, O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (out < 0)
        return;
    Real<ssize_t (*)(int, const void*, size_t)>("write")(out, line, size_t(n));
    Real<int (*)(int)>("close")(out);
}

int Fail() {
    errno = std::atoi(std::getenv("FAILSHIM_ERRNO") ? std::getenv("FAILSHIM_ERRNO") : "5");
    return -1;
}

// O_TMPFILE holds O_DIRECTORY's bit too.
bool Creates(int flags) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

bool Unnamed(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE;
}

int OpenChecked(const char* real, const char* path, int flags, va_list args) {
    mode_t mode = 0;
    if (Creates(flags))
        mode = mode_t(va_arg(args, int));
    if (Creates(flags) && Chosen("create") && Inside(path) && !Skipped())
        return Fail();
    if (Unnamed(flags) && Chosen("tmpfile") && Inside(path) && !Skipped())
        return Fail();
    return Real<int (*)(const char*, int, ...)>(real)(path, flags, mode);
}

int OpenAtChecked(const char* real, int at, const char* path, int flags, va_list args) {
    mode_t mode = 0;
    if (Creates(flags))
        mode = mode_t(va_arg(args, int));
    if (Creates(flags) && Chosen("create") && Inside(PathAt(at, path)) && !Skipped())
        return Fail();
    if (Unnamed(flags) && Chosen("tmpfile") && Inside(PathAt(at, path)) && !Skipped())
        return Fail();
    return Real<int (*)(int, const char*, int, ...)>(real)(at, path, flags, mode);
}

} // namespace

extern "C" {

// Tells a test that the shim is in place.
int failshim_loaded = 1;

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenChecked("open", path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenChecked("open64", path, flags, args);
    va_end(args);
    return fd;
}

int openat(int at, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenAtChecked("openat", at, path, flags, args);
    va_end(args);
    return fd;
}

int openat64(int at, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenAtChecked("openat64", at, path, flags, args);
    va_end(args);
    return fd;
}

ssize_t write(int fd, const void* data, size_t size) {
    if (Under() && Inside(PathOf(fd)))
        Log(fd);
    if (Under() && (std::getenv("FAILSHIM_SHORT") || Chosen("write")) && Inside(PathOf(fd))) {
        if (Chosen("write") && !Skipped())
            return Fail();
        if (std::getenv("FAILSHIM_SHORT"))
            size = std::min(size, size_t(std::atoi(std::getenv("FAILSHIM_SHORT"))));
    }
    return Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

int fdatasync(int fd) {
    if (Chosen("fdatasync") && Inside(PathOf(fd)) && !Skipped())
        return Fail();
    return Real<int (*)(int)>("fdatasync")(fd);
}

// As on Linux, a failed close still closes.
int close(int fd) {
    const bool fail = Chosen("close") && Inside(PathOf(fd)) && !Skipped();
    const int result = Real<int (*)(int)>("close")(fd);
    return fail ? Fail() : result;
}

int rename(const char* from, const char* to) {
    if (Chosen("rename") && Inside(from) && !Skipped())
        return Fail();
    return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromAt, const char* from, int toAt, const char* to) {
    if (Chosen("rename") && Inside(PathAt(fromAt, from)) && !Skipped())
        return Fail();
    return Real<int (*)(int, const char*, int, const char*)>("renameat")(fromAt, from, toAt, to);
}

int linkat(int fromAt, const char* from, int toAt, const char* to, int flags) {
    if (Chosen("link") && Inside(PathAt(toAt, to)) && !Skipped())
        return Fail();
    return Real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromAt, from, toAt, to,
                                                                            flags);
}

int fsync(int fd) {
    if (Chosen("fsync") && PathOf(fd) == Under() && !Skipped())
        return Fail();
    return Real<int (*)(int)>("fsync")(fd);
}
}
