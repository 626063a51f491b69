# The server tests talk to the servers with libcurl directly.
target_link_libraries(${target} PRIVATE CURL::libcurl)
