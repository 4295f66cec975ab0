// Grey by luminance, mixed in by Rate (0 the picture, 1 all grey).
uniform sampler2D OrigPic;
uniform float Rate;
void main() {
    vec3 c = texture2D(OrigPic, gl_TexCoord[0].st).rgb;
    float y = dot(c, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(mix(c, vec3(y), Rate), 1.0);
}
