/*
 * Registers two handlers on the caller's server: the page handler writes image tags whose
 * addresses the picture handler matches by pattern, so a view loading the page comes back with one
 * request per tag.
 */
#include "platform/testing/picture_page.h"

#include "platform/testing/growing_thread_pool.h"

#include <string>

namespace testing_http {

namespace {

// A one-pixel PNG.
const char one_pixel[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f"
                         "\x15\xc4\x89\0\0\0\rIDATx\xda\x63\xfc\xcf\xc0\x50\x0f\0\x04\x85\x01"
                         "\x80\x84\xa9\x8c!\0\0\0\0IEND\xae\x42\x60\x82";

} // namespace

void serve_picture_page(httplib::Server& server, int pictures) {
    server.set_tcp_nodelay(true);
    server.new_task_queue = [] { return new GrowingThreadPool(32); };
    server.Get("/page", [pictures](const httplib::Request& request, httplib::Response& reply) {
        std::string page = "<!DOCTYPE html><html><body>";
        // With pictures = 2 and a query of round=3, the tags ask for /picture/0.png?round=3 and
        // /picture/1.png?round=3.
        for (int picture = 0; picture < pictures; ++picture)
            page += "<img src=\"/picture/" + std::to_string(picture) +
                    ".png?round=" + request.get_param_value("round") + "\">";
        reply.set_header("Cache-Control", "no-store");
        reply.set_content(page + "</body></html>", "text/html");
    });
    server.Get(R"(/picture/\d+\.png)", [](const httplib::Request&, httplib::Response& reply) {
        reply.set_header("Cache-Control", "no-store");
        // The length is passed because the PNG holds NUL bytes, where a plain C string would end.
        reply.set_content(std::string(one_pixel, sizeof one_pixel - 1), "image/png");
    });
}

} // namespace testing_http
