# crovask-server stands on Boost.Asio and Boost.Beast, SQLite, PostgreSQL's client library, libsodium and libcurl for
# its mail. Their headers are heavy, so the floor precompiles the ones that nearly every file of it includes.
find_package(Boost 1.81 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
find_package(Threads REQUIRED)

set(CROVASK_SERVER_HEADERS <boost/asio.hpp> <boost/beast/core.hpp> <boost/beast/http.hpp> <boost/beast/websocket.hpp>)

crovask_floor(server FOLDERS server USES crovask_protocol Boost::headers Threads::Threads
    PRECOMPILE ${CROVASK_SERVER_HEADERS})
target_link_libraries(crovask_server PUBLIC OpenSSL::SSL OpenSSL::Crypto SQLite::SQLite3 PostgreSQL::PostgreSQL
    PkgConfig::Sodium nlohmann_json::nlohmann_json PRIVATE CURL::libcurl)
target_compile_definitions(crovask_server PUBLIC BOOST_ASIO_NO_DEPRECATED BOOST_BEAST_USE_STD_STRING_VIEW)

add_executable(crovask-server ${PROJECT_SOURCE_DIR}/src/server/main.cpp)
target_link_libraries(crovask-server PRIVATE crovask_server)
