/*
 * Builds the text of an HTTP reply that carries a SOAP GetDataList response with a chosen number
 * of bimStandard records, and cuts the HTTP head away to leave only the XML. standard makes each
 * record from its index alone. The index picks one of five name and unit rows and fills in codes,
 * keys and a parent key, so the texts repeat with period five while codes and keys stay distinct.
 */
#include "ContractBenchmarkData.h"

namespace ContractBenchmark {

namespace {

const char *const workNames[] = {
    "Разработка грунта в траншеях экскаватором с ковшом вместимостью 0,65 м3",
    "Устройство бетонной подготовки толщиной 100 мм",
    "Кладка наружных стен из кирпича керамического одинарного",
    "Монтаж железобетонных плит перекрытия площадью до 10 м2",
    "Штукатурка поверхностей внутри здания цементно-известковым раствором",
};

const char *const units[] = {"м3", "100 м2", "м3 кладки", "шт", "100 м2"};

// Writes number over the end of a template whose last 12 characters are group followed by eleven
// zeros. guid(7, 'a') ends in a, ten zeros and 7. An int has at most ten digits, so the group
// character is never overwritten.
std::string guid(int number, char group)
{
    std::string text = "3f2a9c1e-0000-4b7d-9a1c-" + std::string(1, group) + "00000000000";
    const std::string digits = std::to_string(number);
    text.replace(text.size() - digits.size(), digits.size(), digits);
    return text;
}

std::string element(const char *name, const std::string &text)
{
    return std::string("<b:") + name + ">" + text + "</b:" + name + ">";
}

std::string standard(int number)
{
    // For number 12: kind is 2, the code starts ГЭСН03, and KeyParent is guid(0, 'b'), because
    // each block of 50 records shares one parent key.
    const int kind = number % 5;
    const std::string code = "ГЭСН0" + std::to_string(1 + kind) + "-01-" + std::to_string(number);
    return "<b:bimStandard>" + element("Code", code) +
           element("Name",
                   std::string(workNames[kind]) + " (позиция " + std::to_string(number) + ")") +
           element("Key", guid(number, 'a')) + element("Metric", units[kind]) +
           element("StGroup",
                   "Раздел " + std::to_string(1 + kind) + ". Земляные и бетонные работы") +
           element("Book", "Сборник " + std::to_string(1 + kind)) +
           element("TypeLink", "IfcWall;IfcSlab") + element("ParamId", "Объём") +
           element("KeyParent", guid(number / 50, 'b')) + element("BookParent", "ГЭСН-2020") +
           element("ParamMaterialId", "Бетон B25") + "</b:bimStandard>";
}

} // namespace

std::string standardsReply(int count)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\""
                       " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>"
                       "<m:GetDataListResponse xmlns:m=\"CM_BIM\" xmlns:b=\"bimPack\"><m:return>";
    for (int number = 0; number < count; ++number)
        body += standard(number);
    body += "</m:return></m:GetDataListResponse></soap:Body></soap:Envelope>\n";
    // body.size() counts bytes, not characters, so the Cyrillic texts count at their UTF-8 length,
    // as Content-Length needs.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; "
           "charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string xmlOf(const std::string &httpReply)
{
    // Skips past the first blank line, the four bytes CR LF CR LF that standardsReply puts between
    // the head and the body.
    return httpReply.substr(httpReply.find("\r\n\r\n") + 4);
}

} // namespace ContractBenchmark
