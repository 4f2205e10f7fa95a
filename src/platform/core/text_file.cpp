/*
 * Reads whole files into a string or a byte vector with POSIX calls. Both public readers go
 * through one template, which opens the path, checks the open descriptor rather than the path, and
 * reads until the expected size or the end. Errors from open, fstat and read become short phrases
 * that a caller can put after a file's name. regularFileProblem makes the same type and size
 * checks with stat, without opening anything.
 */
#include "platform/core/text_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Nothing the game reads comes near this; a larger file is a mistake, not content.
constexpr off_t kMaxBytes = off_t(256) << 20;

std::string problemOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (st.st_size > kMaxBytes) return "is too large";
    return {};
}

std::string openProblem(int err) {
    if (err == ENOENT || err == ENOTDIR) return "is missing";
    return std::string("cannot be read (") + std::strerror(err) + ")";
}

template <class Buffer> bool readWhole(const std::string& path, Buffer& out, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (path.empty()) return fail("is missing");
    // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(openProblem(errno));
    struct stat st {};
    std::string problem = ::fstat(fd, &st) != 0 ? openProblem(errno) : problemOf(st);
    if (problem.empty()) {
        // The buffer is touched only after the checks pass, so a refused file leaves out as it
        // was.
        out.clear();
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < out.size()) {
            // A read may return fewer bytes than asked, so done counts what has arrived: with 100
            // bytes expected and a first read of 60, the next asks for 40 at offset 60.
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = openProblem(errno);
                break;
            }
            if (n == 0) break; // shrank while reading: keep what is there
            done += static_cast<std::size_t>(n);
        }
        out.resize(done);
    }
    ::close(fd);
    if (!problem.empty()) return fail(problem);
    return true;
}

} // namespace

bool readTextFile(const std::string& path, std::string& out, std::string* why) {
    return readWhole(path, out, why);
}

bool readBinaryFile(const std::string& path, std::vector<unsigned char>& out, std::string* why) {
    return readWhole(path, out, why);
}

std::string regularFileProblem(const std::string& path) {
    if (path.empty()) return "is missing";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return openProblem(errno);
    return problemOf(st);
}

} // namespace engine
