// Stands in for the node agent in the parent-check test: installed as "node-agent" beside a copy
// of the driver, it starts that driver with pipes, ends its input at once and exits with the
// driver's exit status.
#include <climits>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

int main()
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 100;
    std::string driver(self, static_cast<std::size_t>(n));
    driver = driver.substr(0, driver.rfind('/')) + "/computer";
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0)
        return 101;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(in[1]);
        ::close(out[0]);
        ::execl(driver.c_str(), driver.c_str(), static_cast<char*>(nullptr));
        ::_exit(102);
    }
    ::close(in[0]);
    ::close(in[1]);
    ::close(out[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 103;
}
