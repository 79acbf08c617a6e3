// The generated server skeleton linked together with the client: an operation the
// service implements answers, one it leaves out fails as an unknown method.
#include "SoapWireFixture.h"
#include "soapCM_USCOREBIMSoapBindingService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <thread>

namespace {

class VersionOnlyService final : public CM_USCOREBIMSoapBindingService
{
public:
    VersionOnlyService()
        : CM_USCOREBIMSoapBindingService(SOAP_C_UTFSTRING)
    {}

    int GetVersion(_ns1__GetVersion *, _ns1__GetVersionResponse &response) override
    {
        response.return_ = "2.0.7.1";
        return SOAP_OK;
    }
};

int boundPort(SOAP_SOCKET socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

} // namespace

TEST(ServiceSkeletonTest, answersImplementedOperationsAndRejectsTheOthers)
{
    VersionOnlyService service;
    // A client that never connects ends the test with a failure instead of a hang.
    service.soap->accept_timeout = 10;
    ASSERT_TRUE(soap_valid_socket(service.bind("127.0.0.1", 0, 2)));
    const std::string endpoint =
        "http://127.0.0.1:" + std::to_string(boundPort(service.soap->master)) + "/";
    std::thread server([&service] {
        for (int request = 0; request < 2; ++request)
            if (soap_valid_socket(service.accept())) {
                service.serve();
                service.destroy();
            }
    });

    CM_USCOREBIMSoapBindingProxy proxy(endpoint.c_str(), SOAP_C_UTFSTRING);
    _ns1__GetVersion versionRequest;
    _ns1__GetVersionResponse version;
    const int versionResult = proxy.GetVersion(&versionRequest, version);
    _ns1__GetUOM unitsRequest;
    _ns1__GetUOMResponse units;
    const int unitsResult = proxy.GetUOM(&unitsRequest, units);
    server.join();

    EXPECT_EQ(versionResult, SOAP_OK);
    EXPECT_EQ(version.return_, "2.0.7.1");
    EXPECT_NE(unitsResult, SOAP_OK);
    EXPECT_NE(proxy.soap_fault_string(), nullptr);
}
