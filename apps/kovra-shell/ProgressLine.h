#pragma once
// The update screen's download progress drawn on standard error, one line redrawn in
// place, only when standard error is a terminal.
#include <string>

namespace Kovra::Host {

class ProgressLine {
public:
    ProgressLine();
    // Redraws the line from the update screen while its progress bar is shown.
    void Update();
    // Ends a drawn line, so the next output starts on a line of its own.
    void Finish();
    // Takes a drawn line away for a line of standard output; the next Update draws it again.
    void Clear();

private:
    void Draw(float value, const std::string& text);

    bool terminal_;
    bool stdoutTerminal_;
    bool drawn_ = false;
    std::string last_;
};

}  // namespace Kovra::Host
