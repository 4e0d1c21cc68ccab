/*
 * Reads the port and bind address of the serve command, each refused with a printed reason when
 * out of range or unparsable.
 */
#include "cli/serve_address.h"

#include "cli/cli_output.h"
#include "cli/option_values.h"

namespace movrant::cli {

std::optional<quint16> ServePortValue(const std::string& text) {
    const std::optional<std::int64_t> n = WholeNumber(text);
    // 0 is allowed and asks for a free port.
    if (!n || *n < 0 || *n > 65535) {
        PrintError("Ungültiger Port " + Quoted(text) + ": erwartet wird eine Zahl von 0 bis 65535 (0: ein freier).");
        return std::nullopt;
    }
    return static_cast<quint16>(*n);
}

std::optional<QHostAddress> BindAddressValue(const std::string& text) {
    QHostAddress address;
    if (text.empty() || !address.setAddress(QString::fromStdString(text))) {
        PrintError("Ungültige Adresse " + Quoted(text) + ": erwartet wird eine IP-Adresse wie 127.0.0.1 oder 0.0.0.0.");
        return std::nullopt;
    }
    return address;
}

std::optional<ServeAddress> ServeAddressValue(const std::string& text) {
    ServeAddress result;
    // The last colon splits host from port: "[::1]:8080" gives the host "::1" after the brackets
    // are dropped, and port "8080".
    const std::size_t colon = text.rfind(':');
    // Without any colon the whole text is the port and the address keeps its default.
    std::string port = text;
    if (colon != std::string::npos) {
        std::string host = text.substr(0, colon);
        if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
        const std::optional<QHostAddress> address = BindAddressValue(host);
        if (!address) return std::nullopt;
        result.address = *address;
        port = text.substr(colon + 1);
    }
    const std::optional<quint16> number = ServePortValue(port);
    if (!number) return std::nullopt;
    result.port = *number;
    return result;
}

}  // namespace movrant::cli
