#pragma once
// libcurl, loaded when the first download starts rather than with the app.
// It brings two TLS libraries and a score of others (Kerberos, LDAP, SSH,
// RTMP) whose loading alone costs about 5 MB of memory, which a session that
// never downloads (every screen but the main menu's banner) need not pay.
#include <curl/curl.h>

namespace atomscope {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;
};

// The library, loaded and set up (curl_global_init) on the first call and
// kept for the rest of the process; null when it cannot be loaded or set up.
const CurlLibrary* curlLibrary();

}  // namespace atomscope
